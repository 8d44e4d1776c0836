// Pictures saved as PNG files. The pixels are read back at once but encoded and written on a thread of
// their own, since compressing the results screen takes longer than a frame; readers of such a file
// wait on pending_files. A picture is held back a moment before it is drawn and encoded, and written at
// once when someone waits for it (or the writer closes): one superseded meanwhile (another results
// screen of the same path, in headless play a few milliseconds later) is never encoded at all. Each picture goes to a new temporary file beside its place (never through a
// link, never shared with another writer), every write, the sync and the close are checked, and only
// a whole file is renamed into place: a full disk leaves the old picture as it was.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/canvas.h"
#include "platform/safe_file.h"

struct SDL_Surface;

namespace vk {

class LaterPixels;

// The PNG file's bytes for a 32-bit surface; false when it cannot be encoded.
bool encode_png(SDL_Surface* pixels, std::string& out);

class PngWriter {
 public:
  PngWriter() = default;
  // Finishes every picture still queued.
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // Queues the picture of `path`. The temporary file is made now, so that a folder that cannot be
  // written is told at once (false, with the reason). A picture of the same path still waiting is
  // superseded by this one and never written.
  bool write(std::unique_ptr<LaterPixels> pixels, const std::string& path, std::string* reason = nullptr);
  // The pictures that could not be written since the last call.
  std::vector<FailedWrite> take_failures();

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kHold{1000};
  struct Job {
    std::unique_ptr<LaterPixels> pixels;
    TempFile file;
    std::string path;
    Clock::time_point due;
  };
  void finish(Job& job);
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<FailedWrite> failures_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace vk
