/*
 * Keeps text values in one JSON file, with a copy in memory that answers reads. The first
 * successful load fills that copy; a change is written to a temporary file, renamed over the old
 * one, and only then taken into memory. Loading separates two kinds of failure: content that is no
 * store is moved aside and the store starts empty, while a failed system call throws and leaves
 * the store unloaded, so the next access tries again. The in-memory store at the end offers the
 * same interface with failures that can be switched on.
 */
#include "platform/credentials/credential_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/engine/engine_log.h"
#include "platform/json/json.h"

namespace platform::credentials {

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

// Ends with the text for errno, so it suits failed system calls; errors found in the content build
// their own message.
std::string Reason(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// A file that was read and holds no store of ours; a read that failed is a
// CredentialStoreError instead.
class NotAStore : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole file, or none when it does not exist.
std::optional<std::string> ReadAll(const std::string& path) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // Only a file that does not exist counts as an empty store. Any other failure throws, or a
    // later Set would replace values that were merely unreadable.
    if (errno == ENOENT) return std::nullopt;
    throw CredentialStoreError(Reason("cannot open", path));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    throw CredentialStoreError(Reason("cannot stat", path));
  }
  // Works on the open descriptor, so the file narrowed is the one read even if the path changes
  // meanwhile. Mode 0644, for example, has group and other bits set and becomes 0600 before a byte
  // is read.
  if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::fchmod(fd, kOwnerOnly) != 0) {
    ::close(fd);
    throw CredentialStoreError(Reason("cannot narrow", path));
  }
  if (static_cast<size_t>(st.st_size) > FileCredentialStore::kMaxFileBytes) {
    ::close(fd);
    throw NotAStore("credential file too large: " + path);
  }
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      throw CredentialStoreError(Reason("cannot read", path));
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    // Checked again while reading, as the file may have grown since fstat. Exactly kMaxFileBytes
    // is still accepted.
    if (text.size() > FileCredentialStore::kMaxFileBytes) {
      ::close(fd);
      throw NotAStore("credential file too large: " + path);
    }
  }
  ::close(fd);
  return text;
}

// All or nothing: a single value that is not a string rejects the whole file, so a half-understood
// store is never loaded and later written back without the rest.
std::map<std::string, std::string, std::less<>> ParseStore(const std::string& text) {
  json::Json doc;
  try {
    doc = json::Parse(text, 4);
  } catch (const std::exception& e) {
    throw NotAStore(std::string("credential file is no JSON: ") + e.what());
  }
  if (!doc.is_object()) throw NotAStore("credential file is not an object");
  std::map<std::string, std::string, std::less<>> values;
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_string()) throw NotAStore("credential value is not text");
    values[key] = value.get<std::string>();
  }
  return values;
}

// Moves the file to the first free "<file>.corrupt", "<file>.corrupt.1", ...:
// a hard link never replaces an existing name, so an earlier copy is kept.
std::string SetAside(const std::string& path) {
  constexpr int kMaxCopies = 1000;
  for (int i = 0; i < kMaxCopies; ++i) {
    const std::string aside = path + ".corrupt" + (i == 0 ? std::string() : "." + std::to_string(i));
    // Linking first and unlinking second means the content has at least one name at every moment.
    if (::link(path.c_str(), aside.c_str()) == 0) {
      ::chmod(aside.c_str(), kOwnerOnly);
      if (::unlink(path.c_str()) != 0) throw CredentialStoreError(Reason("cannot set aside", path));
      return aside;
    }
    if (errno == EEXIST) continue;
    // A file system without hard links: a rename to a name seen free.
    struct stat st {};
    // lstat does not follow links, so a dangling symbolic link also counts as a taken name. Only
    // ENOENT shows that the name is free for the rename, which would replace an existing file.
    if (::lstat(aside.c_str(), &st) == 0) continue;
    if (errno != ENOENT || std::rename(path.c_str(), aside.c_str()) != 0) {
      throw CredentialStoreError(Reason("cannot set aside", path));
    }
    ::chmod(aside.c_str(), kOwnerOnly);
    return aside;
  }
  throw CredentialStoreError("no free name to set aside " + path);
}

}  // namespace

FileCredentialStore::FileCredentialStore(const std::string& dataDirectory, std::string_view fileName)
    : path_(dataDirectory + "/" + std::string(fileName)) {
  try {
    Load();
  } catch (const CredentialStoreError&) {
    // Tried again, and reported, by the first access.
  }
}

// Builds the map locally and assigns the members last. If reading or setting aside throws, loaded_
// stays false and the file is not treated as empty.
void FileCredentialStore::Load() const {
  std::map<std::string, std::string, std::less<>> values;
  try {
    if (const std::optional<std::string> text = ReadAll(path_)) values = ParseStore(*text);
  } catch (const NotAStore&) {
    // Set aside, not deleted: what it held may still be recovered by hand.
    // Only the names are logged: the parser's reason may quote the file.
    const std::string aside = SetAside(path_);
    engine::EngineLog::Default().Warning("stored credentials could not be read, kept as " + aside +
                                         "; the store starts empty");
  }
  values_ = std::move(values);
  loaded_ = true;
}

void FileCredentialStore::EnsureLoaded() const {
  if (!loaded_) Load();
}

// Replaces the file whole and leaves values_ to the caller. Until the rename succeeds the old file
// is untouched, so a failure at any earlier step loses nothing stored.
void FileCredentialStore::Write(const std::map<std::string, std::string, std::less<>>& values) {
  json::Json doc = json::Json::object();
  for (const auto& [key, value] : values) doc[key] = value;
  const std::string text = json::Write(doc);
  const std::string temp = path_ + ".tmp";
  const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
  std::error_code ec;
  // Errors are not checked here: if the folder is still missing, creating the temporary file fails
  // and reports it.
  if (!folder.empty() && !std::filesystem::exists(folder, ec)) std::filesystem::create_directories(folder, ec);
  ::unlink(temp.c_str());
  // Created owner-only: the values never sit in a file others may read.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnly);
  if (fd < 0) throw CredentialStoreError(Reason("cannot create", temp));
  size_t done = 0;
  while (done < text.size()) {
    // write may take only part of the text, so the loop goes on from what was accepted.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(temp.c_str());
      throw CredentialStoreError(Reason("cannot write", temp));
    }
    done += static_cast<size_t>(n);
  }
  // Flushed before the rename, so that a crash cannot leave the final name on content that never
  // reached the disk.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(temp.c_str());
    throw CredentialStoreError(Reason("cannot flush", temp));
  }
  if (std::rename(temp.c_str(), path_.c_str()) != 0) {
    ::unlink(temp.c_str());
    throw CredentialStoreError(Reason("cannot replace", path_));
  }
}

std::optional<std::string> FileCredentialStore::Get(std::string_view key) const {
  EnsureLoaded();
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

void FileCredentialStore::Set(std::string_view key, std::string_view value) {
  // Written over a file not read, the other values would be lost.
  EnsureLoaded();
  // Changes a copy and adopts it after the write: if Write throws, memory still agrees with the
  // old file.
  auto next = values_;
  next[std::string(key)] = std::string(value);
  Write(next);
  values_ = std::move(next);
}

void FileCredentialStore::Delete(std::string_view key) {
  EnsureLoaded();
  const auto found = values_.find(key);
  // An absent key needs no write, so deleting it leaves the file alone.
  if (found == values_.end()) return;
  auto next = values_;
  next.erase(std::string(key));
  Write(next);
  values_ = std::move(next);
}

// Does not load first, as there is nothing to preserve, so it also works when the present file
// cannot be read. The file stays, holding an empty object, and copies set aside earlier are not
// removed.
void FileCredentialStore::DeleteAll() {
  Write({});
  values_.clear();
  loaded_ = true;
}

std::optional<std::string> MemoryCredentialStore::Get(std::string_view key) const {
  if (failReads) throw CredentialStoreError("credential store cannot be read");
  const auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

void MemoryCredentialStore::Set(std::string_view key, std::string_view value) {
  // Thrown before the map is touched, so the old value survives as it does in the file store.
  if (failWrites) throw CredentialStoreError("credential store refused the write");
  values[std::string(key)] = std::string(value);
}

void MemoryCredentialStore::Delete(std::string_view key) {
  if (failWrites) throw CredentialStoreError("credential store refused the write");
  values.erase(std::string(key));
}

}  // namespace platform::credentials
