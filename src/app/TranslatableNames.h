#pragma once
// Names that the program shows but reads from content files or identifiers rather than from literals in its code:
// instruments and equipment, flag shapes, uniform parts, pit instruments, animations, the camera's function keys
// and the field's reference lines. Wherever one is shown it is looked up in the message catalog from a variable,
// which the message extraction cannot see; these tables put every name into the catalog template. Nothing calls
// the functions: passing each name through the lookup is all they do.

namespace qvt::app {

void InstrumentNames();
void FlagShapeNames();
void UniformPartNames();
void PitInstrumentNames();
void AnimationNames();
void FunctionKeyNames();
void FieldLineNames();

}  // namespace qvt::app
