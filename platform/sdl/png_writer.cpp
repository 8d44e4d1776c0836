#include "platform/sdl/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/pending_files.h"
#include "platform/sdl/painter.h"

namespace vk {

namespace {

// An SDL stream that appends to a string: the encoder's output is kept in memory, so that the file's
// writes can be checked one by one.
Sint64 string_size(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); }
Sint64 string_seek(SDL_RWops* rw, Sint64 offset, int whence) {
  const Sint64 size = string_size(rw);
  return whence == RW_SEEK_END && offset == 0 ? size : (whence == RW_SEEK_CUR && offset == 0 ? size : -1);
}
size_t string_read(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t string_write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
  return count;
}
int string_close(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

bool encode_png(SDL_Surface* pixels, std::string& out) {
  out.clear();
  if (!pixels) return false;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return false;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = string_size;
  rw->seek = string_seek;
  rw->read = string_read;
  rw->write = string_write;
  rw->close = string_close;
  rw->hidden.unknown.data1 = &out;
  return IMG_SavePNG_RW(pixels, rw, 1) == 0 && !out.empty();  // closes the stream
}

PngWriter::~PngWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool PngWriter::write(std::unique_ptr<LaterPixels> pixels, const std::string& path, std::string* reason) {
  if (!pixels) {
    if (reason) *reason = "the picture cannot be read";
    return false;
  }
  Job job{std::move(pixels), TempFile{}, path};
  if (!job.file.create(path, reason)) return false;
#ifdef __EMSCRIPTEN__
  // No threads in the browser build: written at once.
  finish(job);
  return true;
#endif
  pending_files::started(path);
  {
    std::lock_guard lock(mutex_);
    for (Job& old : jobs_)
      if (old.path == path) {
        old = std::move(job);  // the old job's file goes with it
        pending_files::finished(path);
        return true;
      }
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
  return true;
}

std::vector<FailedWrite> PngWriter::take_failures() {
  std::lock_guard lock(mutex_);
  std::vector<FailedWrite> out;
  out.swap(failures_);
  return out;
}

void PngWriter::finish(Job& job) {
  SDL_Surface* pixels = job.pixels->take();
  job.pixels.reset();
  std::string png, reason;
  const bool encoded = encode_png(pixels, png);
  if (pixels) SDL_FreeSurface(pixels);
  if (!encoded)
    reason = "the picture cannot be encoded";
  else if (job.file.commit(png, &reason))
    return;
  std::lock_guard lock(mutex_);
  failures_.push_back({job.path, reason});
}

void PngWriter::run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, and everything queued is written
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    finish(job);
    pending_files::finished(job.path);
  }
}

}  // namespace vk
