// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>

namespace umbrak {

// The outcome of an operation that can fail: success, or a message that says why not. A failure
// of the system (a file that cannot be written, ...) also keeps its errno value, so that the
// user can be told the reason in the interface's language and what to do about it.
class Status {
public:
    static Status Ok() { return Status(); }
    static Status Fail(std::string message, int error = 0) {
        return Status(std::move(message), error);
    }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& message() const { return message_; }
    // The errno value of a system failure, 0 when there is none.
    int error() const { return error_; }

private:
    Status() = default;
    Status(std::string message, int error)
        : failed_(true), error_(error), message_(std::move(message)) {}

    bool failed_ = false;
    int error_ = 0;
    std::string message_;
};

} // namespace umbrak
