#pragma once
// A venue set: fixed scenery around the field (stands, a stadium, an indoor arena) made of prop models from the
// program's "data/Extras/" folder, drawn at fixed places about the field's origin. Venue sets are built once by
// the field state's venue holder and are not stored in any file.

#include "setdata/Prop.h"

#include <memory>

class PropSet {
public:
    virtual ~PropSet() = default;
    virtual void Draw(int renderMode) = 0;

protected:
    // A model prop named by its file under the resource folder ("data/Extras/Stands.cfg"); a file that is missing
    // or cannot be read leaves the prop without a model, and it draws as the default box.
    static std::unique_ptr<Prop> MakeModelProp(const char* relativePath);
    // Draws a prop at (x, y, z) turned by angle degrees about z, not highlighted.
    static void DrawPlaced(Prop& prop, float x, float y, float z, float angle);
};
