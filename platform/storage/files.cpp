#include "platform/storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/safe_path.h"

namespace platform::storage {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(std::string_view what, const std::string& path, int err) {
  throw FileError(std::string(what) + " \"" + path + "\": " + std::strerror(err));
}

[[noreturn]] void Fail(std::string_view what, const std::string& path, const std::error_code& ec) {
  throw FileError(std::string(what) + " \"" + path + "\": " + ec.message());
}

// Closes the descriptor on every path out.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

void WriteAll(int fd, const char* data, size_t size, const std::string& path) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write", path, errno);
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
}

template <class Out>
Out ReadWhole(const std::string& path) {
  Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (f.fd < 0) Fail("cannot open", path, errno);
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) Fail("cannot stat", path, errno);
  if (!S_ISREG(st.st_mode)) throw FileError("not a file \"" + path + "\"");
  Out out;
  out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(f.fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot read", path, errno);
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  return out;
}

std::atomic<uint64_t> tempCounter{0};

}  // namespace

std::string IFileSystem::DataPath(std::string_view relativeName) const {
  RequirePlainRelativeName(relativeName, "file name");
  std::string out = PersistentDataPath();
  if (!out.empty() && out.back() != '/') out += '/';
  out += relativeName;
  return out;
}

LocalFileSystem::LocalFileSystem(std::string persistentDataPath) : root_(std::move(persistentDataPath)) {}

bool LocalFileSystem::FileExists(const std::string& path) const {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool LocalFileSystem::DirectoryExists(const std::string& path) const {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::vector<uint8_t> LocalFileSystem::ReadBytes(const std::string& path) const {
  return ReadWhole<std::vector<uint8_t>>(path);
}

std::string LocalFileSystem::ReadText(const std::string& path) const { return ReadWhole<std::string>(path); }

void LocalFileSystem::WriteBytes(const std::string& path, std::span<const uint8_t> bytes) {
  ReplaceFile(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void LocalFileSystem::WriteText(const std::string& path, std::string_view text) {
  ReplaceFile(path, text.data(), text.size());
}

void LocalFileSystem::ReplaceFile(const std::string& path, const char* data, size_t size) {
  if (path.empty()) throw FileError("cannot write a file with an empty path");
  // The temporary sits beside the target so the rename stays on one file
  // system and is atomic.
  const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" +
                           std::to_string(tempCounter.fetch_add(1));
  try {
    {
      Fd f{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)};
      if (f.fd < 0) Fail("cannot create", temp, errno);
      WriteAll(f.fd, data, size, temp);
      if (::fsync(f.fd) != 0) Fail("cannot flush", temp, errno);
      const int fd = std::exchange(f.fd, -1);
      if (::close(fd) != 0) Fail("cannot close", temp, errno);
    }
    if (beforeReplace_) beforeReplace_(temp, path);
    if (::rename(temp.c_str(), path.c_str()) != 0) Fail("cannot replace", path, errno);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  // Make the rename itself durable; a failure here leaves a complete file.
  const fs::path dir = fs::path(path).parent_path();
  Fd d{::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (d.fd >= 0) ::fsync(d.fd);
}

void LocalFileSystem::CreateDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) Fail("cannot create directory", path, ec);
  if (!fs::is_directory(path, ec)) throw FileError("not a directory \"" + path + "\"");
}

void LocalFileSystem::DeleteDirectory(const std::string& path) {
  std::error_code ec;
  const auto st = fs::symlink_status(path, ec);
  if (ec || !fs::is_directory(st)) throw FileError("no such directory \"" + path + "\"");
  fs::remove_all(path, ec);
  if (ec) Fail("cannot delete directory", path, ec);
}

void LocalFileSystem::DeleteFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("cannot delete", path, errno);
}

void LocalFileSystem::AppendLine(const std::string& path, std::string_view line) {
  Fd f{::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)};
  if (f.fd < 0) Fail("cannot open", path, errno);
  std::string withBreak(line);
  withBreak += '\n';
  WriteAll(f.fd, withBreak.data(), withBreak.size(), path);
  const int fd = std::exchange(f.fd, -1);
  if (::close(fd) != 0) Fail("cannot close", path, errno);
}

}  // namespace platform::storage
