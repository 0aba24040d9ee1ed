/*
 * Feeds hand-built console input records to console_events() and checks the bytes and the resize
 * flag that come back. The two helpers start from zeroed records, so a case states only the fields
 * it is about.
 */
#include "console/console_events_windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace cst {
namespace {

enum class Stroke { press, release };

// Character 0 makes a key that has no character of its own, such as Shift; `repeat` is the number
// of presses that one record stands for.
INPUT_RECORD key(wchar_t character, Stroke stroke = Stroke::press, WORD repeat = 1) {
  INPUT_RECORD event{};
  event.EventType = KEY_EVENT;
  event.Event.KeyEvent.bKeyDown = stroke == Stroke::press;
  event.Event.KeyEvent.wRepeatCount = repeat;
  event.Event.KeyEvent.uChar.UnicodeChar = character;
  return event;
}

INPUT_RECORD other(WORD type) {
  INPUT_RECORD event{};
  event.EventType = type;
  return event;
}

TEST(ConsoleEvents, GiveTheCharactersOfTheKeysPressed) {
  // U+00E9 comes out as the two bytes C3 A9. The surrogate pair D83D DE00 gives no bytes at all,
  // and the y behind it shows that later keys still get through.
  const struct {
    const char* what;
    std::vector<INPUT_RECORD> events;
    std::string bytes;
  } cases[] = {
      {"a press and its release", {key(L'a'), key(L'a', Stroke::release)}, "a"},
      {"a key held down", {key(L'+', Stroke::press, 3)}, "+++"},
      {"Shift alone, then a capital", {key(0), key(L'S'), key(0, Stroke::release)}, "S"},
      {"an arrow as VT input sends it", {key(L'\x1b'), key(L'['), key(L'A')}, "\x1b[A"},
      {"a letter beyond ASCII", {key(L'\u00e9')}, "\xc3\xa9"},
      {"a character beyond U+FFFF", {key(L'\xd83d'), key(L'\xde00'), key(L'y')}, "y"},
      {"focus, menu and mouse", {other(FOCUS_EVENT), other(MENU_EVENT), other(MOUSE_EVENT), key(L'\r')}, "\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ConsoleEvents typed = console_events(c.events.data(), c.events.size());
    EXPECT_EQ(typed.bytes, c.bytes);
    EXPECT_FALSE(typed.resized);
  }
}

TEST(ConsoleEvents, ANewBufferSizeIsAResizeBesideTheKeys) {
  // The resize sits between two keys, so the test would notice if it swallowed either of them.
  const INPUT_RECORD events[] = {key(L'd'), other(WINDOW_BUFFER_SIZE_EVENT), key(L'u')};
  const ConsoleEvents typed = console_events(events, std::size(events));
  EXPECT_EQ(typed.bytes, "du");
  EXPECT_TRUE(typed.resized);
}

}  // namespace
}  // namespace cst
