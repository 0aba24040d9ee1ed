/*
 * Turns a batch of console input records into UTF-8 bytes and a resize flag. The records are taken
 * in order, so the bytes follow the order of the key presses.
 */
#include "console/console_events_windows.h"

#include <algorithm>
#include <span>

#include "console/cp437.h"

namespace cst {

namespace {

// A character beyond U+FFFF comes in two halves; code page 437 has none of them.
bool is_surrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace

ConsoleEvents console_events(const INPUT_RECORD* events, std::size_t count) {
  ConsoleEvents result;
  for (const INPUT_RECORD& event : std::span(events, count)) {
    if (event.EventType == WINDOW_BUFFER_SIZE_EVENT) result.resized = true;
    if (event.EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& key = event.Event.KeyEvent;
    const wchar_t character = key.uChar.UnicodeChar;
    if (!key.bKeyDown || character == 0 || is_surrogate(character)) continue;
    const std::string text = utf8_text(character);
    // A count of 3 adds the character three times; a count of 0 is still taken as one press.
    for (int repeat = std::max<int>(key.wRepeatCount, 1); repeat > 0; --repeat) result.bytes += text;
  }
  return result;
}

}  // namespace cst
