#pragma once
// Standard input and output that carry bytes as they are: in text mode Windows' C
// library writes LF as CR LF and ends its input at a Ctrl-Z byte.

namespace cst {

// Puts the descriptor into binary mode; Linux knows no other mode.
void use_binary_mode(int fd);

}  // namespace cst
