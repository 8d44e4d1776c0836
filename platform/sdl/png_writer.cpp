#include "platform/sdl/png_writer.h"

#include <SDL.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/pending_files.h"
#include "platform/sdl/painter.h"

namespace vk {

namespace {

void put_u32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// A chunk: its length, its type and data, and the CRC of both.
void put_chunk(std::string& out, const char type[4], const std::string& data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t at = out.size();
  out.append(type, 4);
  out += data;
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + at);
  put_u32(out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - at))));
}

}  // namespace

// An 8-bit RGBA PNG, each row filtered by its left neighbour ("Sub") and deflated at zlib's fastest
// level: several times quicker than the library's default, for a picture of flat colours and
// gradients a little larger.
bool encode_png(SDL_Surface* pixels, std::string& out) {
  out.clear();
  if (!pixels || pixels->w <= 0 || pixels->h <= 0) return false;
  const int w = pixels->w, h = pixels->h;
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  std::vector<Uint8> rgba(stride), row(stride + 1);
  z_stream z{};
  if (deflateInit(&z, 1) != Z_OK) return false;
  std::string idat;
  std::vector<Uint8> buffer(1 << 16);
  bool ok = true;
  for (int y = 0; y < h && ok; ++y) {
    const Uint8* from = static_cast<const Uint8*>(pixels->pixels) + static_cast<std::ptrdiff_t>(y) * pixels->pitch;
    if (SDL_ConvertPixels(w, 1, pixels->format->format, from, pixels->pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                          static_cast<int>(stride)) != 0) {
      ok = false;
      break;
    }
    row[0] = 1;  // Sub
    for (std::size_t i = 0; i < stride; ++i) row[i + 1] = static_cast<Uint8>(rgba[i] - (i >= 4 ? rgba[i - 4] : 0));
    z.next_in = row.data();
    z.avail_in = static_cast<uInt>(row.size());
    const int flush = y + 1 == h ? Z_FINISH : Z_NO_FLUSH;
    int result = Z_OK;
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      result = deflate(&z, flush);
      if (result == Z_STREAM_ERROR) ok = false;
      idat.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
    } while (ok && (z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END)));
  }
  deflateEnd(&z);
  if (!ok) return false;
  out.assign("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  put_u32(header, static_cast<std::uint32_t>(w));
  put_u32(header, static_cast<std::uint32_t>(h));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, filtered, not interlaced
  put_chunk(out, "IHDR", header);
  put_chunk(out, "IDAT", idat);
  put_chunk(out, "IEND", "");
  return true;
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
  Job job{std::move(pixels), TempFile{}, path, Clock::now() + kHold};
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
      for (;;) {
        if (jobs_.empty()) {
          if (stop_) return;  // everything queued is written
          wake_.wait(lock);
          continue;
        }
        // The first picture whose moment is up or that someone waits for; until then a look every
        // few milliseconds for a reader.
        const auto now = Clock::now();
        auto it = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) {
          return stop_ || now >= j.due || pending_files::wanted(j.path);
        });
        if (it != jobs_.end()) {
          job = std::move(*it);
          jobs_.erase(it);
          break;
        }
        wake_.wait_until(lock, std::min(jobs_.front().due, now + std::chrono::milliseconds(10)));
      }
    }
    finish(job);
    pending_files::finished(job.path);
  }
}

}  // namespace vk
