// A shared library loaded on first use rather than at start: a program that
// never draws need not map Cairo and the 16 libraries it brings, nor resolve
// their symbols. Each wrapped function is defined under its own name and
// calls the library's through a pointer found once (see pictures/cairo.cpp).
// POSIX only (dlopen); the Windows build links its libraries as usual.
#pragma once

#include <type_traits>

namespace ombrivax {

// The address of `symbol` in `library` (a soname: "libcairo.so.2"), the
// library opened on the first call. Throws Error when either is missing.
void* LazySymbol(const char* library, const char* symbol);

template <class F>
struct ReturnOf;
template <class R, class... A>
struct ReturnOf<R (*)(A...)> {
  using type = R;
};

}  // namespace ombrivax

// Defines the C function NAME (declared by the library's header) with the
// parameter list PARAMS to call the library's own with ARGS.
#define OMBRIVAX_LAZY_FUNCTION(library, name, params, args)                                                        \
  extern "C" ::ombrivax::ReturnOf<decltype(&name)>::type name params {                                             \
    static const auto f = reinterpret_cast<decltype(&name)>(::ombrivax::LazySymbol(library, #name));              \
    return f args;                                                                                                 \
  }
