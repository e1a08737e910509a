#pragma once

// The coroutine support of the C++ library the engine is built with, as `coro`: C++20's
// <coroutine>, or, in an older libc++ that has only the Coroutines TS header (the browser
// build's), the same names from std::experimental. The compiler finds either.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
