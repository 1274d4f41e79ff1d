#pragma once
// Failures of the save-file serializer. Readers catch ReadError to treat a file as absent.
#include <stdexcept>
#include <string>

namespace engine::nrbf {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The stream is truncated, malformed, oversized, hostile or does not match the expected records.
class ReadError : public Error {
public:
    using Error::Error;
};

// The graph cannot be written (a value does not fit its declared member type).
class WriteError : public Error {
public:
    using Error::Error;
};

// The stream's root is not of the class the caller asked for (only when the read names one).
class RootMismatch : public Error {
public:
    using Error::Error;
};

}  // namespace engine::nrbf
