// Checks on variable blocks before the package sees them.
#pragma once

namespace zarn::buddy {

// Whether the variables from the first to the last of the variable set (the block the package
// makes of it) lie on levels that are not consecutive. False for anything the package itself
// rejects (a stopped kernel, an unknown id, a constant).
bool levels_apart(int set) noexcept;

// Whether the variables first to last lie on levels that are not consecutive although the order
// has moved them (some variable's level differs from its index). False for a range the package
// itself rejects.
bool levels_apart(int first, int last) noexcept;

}  // namespace zarn::buddy
