/*
 * Reads, replaces, sets aside and cleans up whole files through POSIX calls and std::filesystem.
 * WriteTextFileAtomic works on a sibling temporary and touches the target's name only by the final
 * rename. RemoveStaleTemporaries recognises leftovers by the same ".tmp-" pattern, so a change to
 * the suffix has to be made in both places. Failures come back as nullopt or false, and the writer
 * adds a message built from errno.
 */
#include "engine/store/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

// mkstemp's pattern: six characters it replaces.
constexpr char kTemporarySuffix[] = ".tmp-XXXXXX";

// Owns one descriptor and closes it on every way out. A negative value means there is nothing to
// close, so the result of a failed open can be wrapped before it is checked. Copying is deleted
// because two owners would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closing can report a failed delayed write, so writers check it.
    bool Close() {
        // Ownership is dropped before the call, so the destructor cannot close the number a second
        // time, even when close fails.
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// A write may accept only part of the text, so the loop drops what was taken and offers the rest:
// of 10 bytes with 4 accepted, the next call gets the last 6. An interrupted call is simply
// repeated.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

mode_t NewFileMode() {
    // The mask can only be read by setting it, so it is zeroed and put back. A mask of 022 gives
    // 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string Describe(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::string& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::string text;
    // The size is just a reservation; the loop reads until end of file, so a file that grows
    // meanwhile is still read to its end.
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

bool WriteTextFileAtomic(const std::string& path, std::string_view text, std::string* error) {
    std::string temp = path + kTemporarySuffix;
    // mkstemp writes the name it chose into `temp`, which the messages, the unlink and the rename
    // then use.
    FileDescriptor fd(::mkstemp(temp.data()));
    if (fd.get() < 0) {
        *error = Describe("cannot create a temporary file for", path);
        return false;
    }
    // The message is built before the unlink, which could overwrite errno.
    auto fail = [&](const char* what) {
        *error = Describe(what, temp);
        ::unlink(temp.c_str());
        return false;
    };
    // The temporary file is made private; the file it replaces keeps what it had.
    struct stat target {};
    mode_t mode = ::stat(path.c_str(), &target) == 0 ? target.st_mode & 07777 : NewFileMode();
    if (::fchmod(fd.get(), mode) != 0) return fail("cannot set the permissions of");
    if (!WriteAll(fd.get(), text)) return fail("cannot write");
    // Flushing must come before the rename, or a crash could leave the target's name on data that
    // never reached the disk.
    if (::fsync(fd.get()) != 0) return fail("cannot flush");
    if (!fd.Close()) return fail("cannot close");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot rename into place");

    // The rename itself is durable only once the folder is flushed too.
    std::string folder = std::filesystem::path(path).parent_path().string();
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY));
    // By now the new file is in place, so a failure here does not turn the result into false.
    if (dir.get() >= 0) ::fsync(dir.get());
    return true;
}

std::optional<std::string> MoveAside(const std::string& path) {
    std::string bad = path + ".bad";
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(bad, ec); ++n) bad = path + ".bad." + std::to_string(n);
    if (std::rename(path.c_str(), bad.c_str()) != 0) return std::nullopt;
    return bad;
}

int RemoveStaleTemporaries(const std::string& path) {
    std::filesystem::path target(path);
    std::string prefix = target.filename().string() + ".tmp-";
    std::error_code ec;
    std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    int removed = 0;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Six is the number of characters mkstemp fills in: for "save.txt", "save.txt.tmp-a1B2c3"
        // matches and "save.txt.tmp-old" does not.
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix) && it->is_regular_file() &&
            std::filesystem::remove(it->path(), ec))
            ++removed;
    }
    return removed;
}

}  // namespace engine
