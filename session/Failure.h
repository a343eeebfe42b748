// The one way the session reports that something could not be done: the fault, worded by
// res::Sentence where it is shown, with the errno or OpenCV code behind it where there is one.
#pragma once

#include "res/Fault.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace session {

struct Failure
{
    enum class Kind
    {
        Error,  // the work was attempted and failed
        Notice, // the request cannot be met as things are (nothing opened, no result yet)
    };
    res::Fault fault;
    Kind kind = Kind::Error;
    int code = 0; // errno, or OpenCV's cv::Error code; 0 for none
    bool outOfMemory = false;

    // The errno behind the fault is the failure's code.
    static Failure Notice(res::Fault fault) { return Of(std::move(fault), Kind::Notice); }
    static Failure Error(res::Fault fault) { return Of(std::move(fault), Kind::Error); }

    // What could not be done, with this failure's fault as the reason behind it; kind, code
    // and memory stay.
    static Failure Of(res::Fault fault, Kind kind)
    {
        const int errnoValue = fault.errnoValue;
        return {std::move(fault), kind, errnoValue};
    }

    Failure& Within(res::FaultCode what, std::vector<std::string> args = {})
    {
        fault = res::Fault::Because(what, std::move(args), std::move(fault));
        return *this;
    }
};

// An operation's outcome: nothing when it succeeded.
using Outcome = std::optional<Failure>;

// What OpenCV says when it refuses, in the words of the caller's subject.
enum class Refused
{
    Picture,         // "图像处理库拒绝了这幅图像。"
    PictureOrValues, // "图像处理库拒绝了这幅图像或所给的参数。"
};

// The one translator of the exceptions the program meets (cv::Exception, std::bad_alloc,
// std::system_error, res::Faulted, and a library's other std::exceptions) into a
// failure; to be called in a catch block. OpenCV's own English text goes to the debug output only.
Failure CurrentFailure(Refused refused = Refused::Picture);

// Runs 'work'; the failure when it threw.
template <class Work> Outcome Attempt(Work&& work, Refused refused = Refused::Picture)
{
    try {
        std::forward<Work>(work)();
        return std::nullopt;
    } catch (...) {
        return CurrentFailure(refused);
    }
}

} // namespace session
