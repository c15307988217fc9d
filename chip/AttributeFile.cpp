/*
 * Reads sysfs-style attribute files and reports failures as text plus errno rather than throwing.
 * OpenAttribute hands back a descriptor only for a regular file. ReadDecimal rereads that
 * descriptor at offset 0 and accepts one bounded decimal number. ReadFirstLine opens, reads and
 * closes in a single call.
 */
#include "AttributeFile.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorva {
namespace {

// An attribute's number is at most 20 characters and a line end; more is no value of a driver's.
constexpr std::size_t kLongestText = 32;

} // namespace

AttributeOpen OpenAttribute(const std::string& path, int flags)
{
    AttributeOpen opened;
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        opened.error = errno;
        opened.why = path + ": " + std::strerror(errno);
        return opened;
    }
    struct stat st {};
    // The descriptor is closed before returning, so a refused file leaks nothing; error stays 0,
    // which tells refusal apart from a failed open.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        opened.why = path + " is not a regular file";
        return opened;
    }
    opened.fd = fd;
    return opened;
}

DecimalRead ReadDecimal(int fd, const std::string& path, long long min, long long max)
{
    DecimalRead read;
    char text[kLongestText + 1];
    const ssize_t n = ::pread(fd, text, kLongestText, 0);
    if (n < 0) {
        read.error = errno;
        read.fault = path + ": " + std::strerror(errno);
        return read;
    }
    text[n] = '\0';
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    // ERANGE is captured here, before later calls can change errno; strtoll clamps the value, so
    // only this flag shows the overflow.
    const bool rangeError = errno == ERANGE;
    if (end == text) {
        read.fault = path + " holds no number";
        return read;
    }
    // Trailing white space such as the line end is allowed: "41500\n" reads 6 bytes, leaves end on
    // the '\n', skips it to text+6 and is accepted.
    while (end < text + n && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    if (end != text + n) {
        read.fault = path + " holds no number";
        return read;
    }
    // A text that fills the buffer goes on past what any attribute holds.
    if (n == kLongestText || rangeError || value < min || value > max) {
        read.fault = path + " is out of range";
        return read;
    }
    read.value = value;
    return read;
}

std::string ReadFirstLine(const std::string& path)
{
    const AttributeOpen opened = OpenAttribute(path, O_RDONLY);
    if (opened.fd < 0)
        return {};
    char text[kLongestText + 1];
    const ssize_t n = ::pread(opened.fd, text, kLongestText, 0);
    ::close(opened.fd);
    // An empty file and a failed read both give an empty string; when there is no line end, find
    // returns npos and substr keeps the whole text.
    if (n <= 0)
        return {};
    const std::string whole(text, static_cast<std::size_t>(n));
    return whole.substr(0, whole.find('\n'));
}

} // namespace zorva
