#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cst {
namespace {

// Stands among a case's arrivals for "no more bytes came within the wait".
const std::string pause = "<pause>";

// The braces build a string of two characters; a plain literal starting with NUL would end there
// and come out empty.
std::string dos(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

struct Case {
  const char* what;
  std::vector<std::string> arrivals;
  std::vector<std::string> keys;
};

// Draining after each arrival means a pause finds only an unfinished sequence in the buffer, as
// time_out() requires. Bytes still held after the last arrival give no key, which the case of an
// Esc without a pause relies on.
std::vector<std::string> decode(const std::vector<std::string>& arrivals) {
  KeyDecoder decoder;
  std::vector<std::string> keys;
  for (const auto& arrival : arrivals) {
    if (arrival == pause) {
      if (auto key = decoder.time_out()) keys.push_back(*key);
    } else {
      decoder.feed(arrival);
    }
    while (auto key = decoder.next_key()) keys.push_back(*key);
  }
  return keys;
}

const Case cases[] = {
    {"plain characters", {"aZ+- \r"}, {"a", "Z", "+", "-", " ", "\r"}},
    {"control characters stay", {"\x01\x1a\t"}, {"\x01", "\x1a", "\t"}},
    {"Backspace is 8", {"\x7f"}, {"\b"}},
    {"arrows, CSI form", {"\x1b[A\x1b[B\x1b[D\x1b[C"}, {dos(72), dos(80), dos(75), dos(77)}},
    {"arrows, SS3 form", {"\x1bOA\x1bOB\x1bOD\x1bOC"}, {dos(72), dos(80), dos(75), dos(77)}},
    {"Home and End, letter forms", {"\x1b[H\x1b[F\x1bOH\x1bOF"}, {dos(71), dos(79), dos(71), dos(79)}},
    {"editing keys, tilde forms",
     {"\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~\x1b[7~\x1b[8~"},
     {dos(71), dos(82), dos(83), dos(79), dos(73), dos(81), dos(71), dos(79)}},
    {"F1-F4, SS3 form", {"\x1bOP\x1bOQ\x1bOR\x1bOS"}, {dos(59), dos(60), dos(61), dos(62)}},
    {"F1-F12, tilde form",
     {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"
      "\x1b[23~\x1b[24~"},
     {dos(59), dos(60), dos(61), dos(62), dos(63), dos(64), dos(65), dos(66), dos(67), dos(68),
      dos(133), dos(134)}},
    {"F1-F5, Linux console form", {"\x1b[[A\x1b[[E"}, {dos(59), dos(63)}},
    {"an unknown Linux console form is its four bytes", {"\x1b[[Fab"}, {"a", "b"}},
    {"modifiers give the plain key",
     {"\x1b[1;5A\x1b[1;2P\x1b[3;5~\x1b[24;3~\x1bO5C"},
     {dos(72), dos(59), dos(83), dos(134), dos(77)}},
    {"unknown sequences are swallowed whole",
     {"\x1b[E\x1b[99~\x1b[?1;2c\x1b[<0;10;5M\x1b[200~x\x1bOp\x1bxy"},
     {"x", "y"}},
    {"a sequence broken by a control byte drops its start", {"\x1b[1\r"}, {"\r"}},
    {"so does a parameter byte after an intermediate one", {"\x1b[1 0A"}, {"0", "A"}},
    {"an arrow split over reads", {"\x1b", "[", "1;5", "B"}, {dos(80)}},
    {"keys around a split sequence", {"a\x1b[", "Ab"}, {"a", dos(72), "b"}},
    {"a lone Esc after the pause", {"\x1b", pause, "a"}, {"\x1b", "a"}},
    {"no Esc before the pause", {"\x1b"}, {}},
    {"Esc Esc is two Esc keys", {"\x1b\x1b", pause}, {"\x1b", "\x1b"}},
    {"Esc before an arrow", {"\x1b\x1b[A"}, {"\x1b", dos(72)}},
    {"an unfinished sequence is dropped at the pause", {"\x1b[1;", pause, "A"}, {"A"}},
    {"UTF-8 with a code page 437 byte", {"\xc3\xa9\xe2\x95\x94\xc3\x9f"}, {"\x82", "\xc9", "\xe1"}},
    {"UTF-8 split over reads", {"\xe2\x95", "\x94"}, {"\xc9"}},
    {"UTF-8 without a code page 437 byte is ignored", {"\xe2\x82\xac\xf0\x9f\x98\x80z"}, {"z"}},
    {"broken UTF-8 is dropped", {"\xc3z\x80\xff", pause, "\xe2\x95", pause, "q"}, {"z", "q"}},
};

TEST(KeyDecoder, GivesDosKeys) {
  // The case's description is printed on a mismatch, since all cases share one test.
  for (const auto& test : cases) EXPECT_EQ(decode(test.arrivals), test.keys) << test.what;
}

TEST(KeyDecoder, ClearDropsHeldBytes) {
  KeyDecoder decoder;
  decoder.feed("\x1b[1;");
  EXPECT_FALSE(decoder.next_key());
  EXPECT_TRUE(decoder.waiting());
  decoder.clear();
  // Had the held ESC [ 1 ; survived, this A would complete an up arrow instead of being a key
  // itself.
  decoder.feed("A");
  EXPECT_EQ(decoder.next_key(), "A");
  EXPECT_FALSE(decoder.waiting());
}

}  // namespace
}  // namespace cst
