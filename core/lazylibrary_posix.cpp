#include "core/lazylibrary.hpp"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>

#include "core/error.hpp"

namespace ombrivax {

void* LazySymbol(const char* library, const char* symbol) {
  static std::mutex mutex;
  static std::map<std::string, void*> opened;
  const std::lock_guard<std::mutex> lock(mutex);
  void*& handle = opened[library];
  if (!handle) handle = dlopen(library, RTLD_LAZY | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    Fail(std::string("this needs the shared library ") + library + ", which could not be loaded" +
         (why ? std::string(": ") + why : std::string()));
  }
  void* address = dlsym(handle, symbol);
  if (!address) Fail(std::string("the shared library ") + library + " has no function " + symbol);
  return address;
}

}  // namespace ombrivax
