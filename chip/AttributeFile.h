#pragma once
#include <optional>
#include <string>

namespace zorva {

// A sysfs attribute file opened for reading values: the descriptor, or -1 with why not.
struct AttributeOpen {
    int fd = -1;
    int error = 0;   // the open's errno, or 0 when the file was refused as not regular
    std::string why; // "<path>: Permission denied", "<path> is not a regular file"
};

// Opens path (flags: O_RDONLY or O_RDWR) only as a regular file, as every attribute is: opened
// non-blocking, so a FIFO or device in its place never hangs the caller, and then refused.
AttributeOpen OpenAttribute(const std::string& path, int flags);

// A whole decimal number read from an attribute, or why there is none; error is the read's errno.
struct DecimalRead {
    std::optional<long long> value;
    std::string fault; // "<path>: Input/output error", "<path> holds no number", "<path> is out of range"
    int error = 0;
};

// Reads fd at offset 0 (sysfs makes the text afresh for every read there, so no reopening), a
// bounded number of bytes: a number with nothing but white space after it, within min..max.
DecimalRead ReadDecimal(int fd, const std::string& path, long long min, long long max);

// The first line of a small regular file (a "name" attribute); empty when it is none or unreadable.
std::string ReadFirstLine(const std::string& path);

} // namespace zorva
