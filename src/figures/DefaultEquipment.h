#pragma once
// The drum set "Quorvant Blue" and the flag "Flag1" that every performer starts with: made at start-up with the
// program's own package writers from the pictures of the resource folder ("bitmaps/Equipment/Defaults"), when the
// user's Drums or Flags folder has no package of that file name. A package the user has there is never replaced
// while it reads whole; one that does not is put aside as "<file>.damaged" and written anew, and the user is told.

namespace qvt::figures {

// Writes the missing default packages; false when one that was missing could not be written (logged).
bool InstallDefaultEquipment();

}  // namespace qvt::figures
