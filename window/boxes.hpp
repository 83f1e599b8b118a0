// The two boxes the program shows: a message (ShowMessage) and the error box
// that every handler's failure ends in. Both show their text as plain text.
#pragma once

#include <exception>
#include <new>
#include <stdexcept>
#include <string_view>

#include <QString>

#include "core/error.hpp"

namespace ombrivax::ui {

// The caption of every box: the application's title.
QString ApplicationTitle();

// A modal box centred on the screen, captioned with the title, no icon, one
// OK button (Qt's own, in the user's language) centred below the text. A CR
// starts a new line; the text area is as wide as the longest line but never
// wider than half the screen, longer lines wrapping at word breaks.
void ShowMessage(const QString& text);

// The modal error box: title, stop icon, one OK button, ErrorBoxText of
// `message` (bytes in the locale's code page).
void ShowErrorBox(std::string_view message);

// Runs a handler; a failure inside it, running out of memory included, shows
// the error box once and the program goes on.
template <class Handler>
void Guarded(Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::bad_alloc&) {
    ShowErrorBox("Out of memory");
  } catch (const std::length_error&) {
    ShowErrorBox("Out of memory");
  } catch (const std::exception& e) {
    ShowErrorBox(e.what());
  } catch (...) {
    ShowErrorBox("Unknown failure");
  }
}

}  // namespace ombrivax::ui
