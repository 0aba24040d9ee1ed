#include "ranker/record_findings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cst {
namespace {

// The colour codes that the findings of a record named `name` list, "" for none.
std::string colour_codes_found(const std::string& name) {
  const std::string start = "the name holds colour codes (";
  for (const std::string& finding : name_findings(UserFields{.name = name, .level = 10, .counters = {}})) {
    if (finding.starts_with(start)) return finding.substr(start.size(), finding.find(')') - start.size());
  }
  return "";
}

// "@X" and two hexadecimal digits in either case, wherever they stand in the name.
TEST(NameFindings, ListTheColourCodesAsTheBoardReadsThem) {
  const struct {
    std::string name;
    std::string codes;
  } cases[] = {
      {"Night Owl", ""},
      {"Bob@X0F", "@X0F"},  // at the very end
      {"@X1FBob", "@X1F"},
      {"@X1F@xab@XAb@X0", "@X1F, @XAb"},  // a small x is no code, nor one cut short
      {"@X@X1F", "@X1F"},
      {"mail@Xyz", ""},
      {"@X", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(colour_codes_found(c.name), c.codes) << c.name;
}

}  // namespace
}  // namespace cst
