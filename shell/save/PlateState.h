#pragma once

// The state of a plate in the save data's "misc" table (plate1 .. plate6).
namespace PlateState {
constexpr int kHidden = 0;  // nothing on the table: tapped, the table is laid
constexpr int kShown = 1;   // laid, ready for a guest's treat
constexpr int kDirty = 2;   // eaten from: tapped, the table is cleared
}  // namespace PlateState
