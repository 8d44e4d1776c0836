// Reading and writing the files of the save folder safely: a special file (a FIFO, a device) is never
// read with a wait nor written through, a link is never followed when writing, and a file is replaced
// only once its new contents are whole on disk.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vk {

// Reads a regular file without blocking, at most `max_bytes` of it. False when the path is missing,
// is not a regular file (a FIFO, a device, a folder) or cannot be read; `truncated` says whether the
// file held more.
bool read_regular_file(const std::string& path, std::size_t max_bytes, std::string& out, bool& truncated,
                       bool* not_regular = nullptr);

// A new file of its own beside `path` ("path.tmp-XXXXXX", made with O_EXCL, so neither a link nor another
// writer's file is ever opened), which takes the place of `path` once it is whole. Destroying it
// before commit() removes it.
class TempFile {
 public:
  TempFile() = default;
  ~TempFile();
  TempFile(TempFile&& other) noexcept;
  TempFile& operator=(TempFile&& other) noexcept;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // False with the reason when no file can be made beside `path` (a missing or read-only folder).
  bool create(const std::string& path, std::string* reason = nullptr);
  bool is_open() const { return fd_ >= 0; }
  const std::string& temp_path() const { return temp_; }
  // Writes `contents`, syncs and closes the file, renames it over `path` and syncs the folder. Every
  // step is checked: on any failure the file is removed, `path` is untouched and `reason` says why.
  bool commit(const std::string& contents, std::string* reason = nullptr);

 private:
  void discard();
  int fd_ = -1;
  std::string temp_, path_;
};

// Writes `contents` to `path` through a TempFile. Returns false on any failure, with the reason in
// `reason`; the old file is untouched.
bool write_file_atomically(const std::string& path, const std::string& contents, std::string* reason = nullptr);

// Removes what a kill in the middle of a write leaves in `dir`: the TempFile temporaries of the listed
// names. Only a caller that alone writes in the folder may call it.
void remove_stale_temporaries(const std::string& dir, const std::vector<std::string>& names);

}  // namespace vk
