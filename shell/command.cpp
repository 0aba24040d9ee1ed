#include "shell/command.h"

#include "common/text/text.h"

namespace cst {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool ends_name(char c) { return is_blank(c) || c == '<' || c == '>'; }

std::string_view skip_blanks(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && is_blank(text[start])) ++start;
  return text.substr(start);
}

// What a token is: the file name after "<" or ">", or a word or switch of the command.
enum class Token { file_name, word };

// Cuts the next token off `text`: up to a blank, "<" or ">", and for words and
// switches also up to the next "/" after the first character.
std::string take_token(std::string_view& text, Token kind) {
  std::size_t end = 0;
  while (end < text.size() && !ends_name(text[end]) &&
         !(kind == Token::word && end > 0 && text[end] == '/'))
    ++end;
  std::string token(text.substr(0, end));
  text.remove_prefix(end);
  return token;
}

}  // namespace

std::optional<std::string> command_of_tail(std::span<const std::string_view> arguments) {
  std::string tail;
  for (std::string_view argument : arguments) {
    if (!tail.empty()) tail += ' ';
    tail += argument;
  }
  std::string_view rest = skip_blanks(tail);
  if (rest.size() < 2 || rest[0] != '/' || (rest[1] != 'C' && rest[1] != 'c')) return std::nullopt;
  return std::string(skip_blanks(rest.substr(2)));
}

std::optional<CommandLine> parse_command(std::string_view text) {
  CommandLine command;
  std::vector<std::string> words;
  for (text = skip_blanks(text); !text.empty(); text = skip_blanks(text)) {
    if (text[0] == '<' || text[0] == '>') {
      auto& target = text[0] == '<' ? command.input : command.output;
      text = skip_blanks(text.substr(1));
      target = take_token(text, Token::file_name);
      if (target->empty()) return std::nullopt;
    } else {
      words.push_back(take_token(text, Token::word));
    }
  }
  if (!words.empty()) {
    command.name = upper_case(words.front());
    command.arguments.assign(words.begin() + 1, words.end());
  }
  return command;
}

}  // namespace cst
