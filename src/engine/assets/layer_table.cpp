// Reads the asset "layers.xml". <Layer index="10" name="Ground"/> names a layer. <Collide layer="Player" with="Ground
// Building"/> lets layers collide; once the table has such a row, no other pair does.

#include "engine/assets/assets.h"
#include "engine/base/number_text.h"
#include "engine/io/xml.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"

namespace Engine {
namespace {

// Reads one naming row. Text that is no number becomes -1, so the range check refuses it along
// with an index that is too low or too high.
void NameLayer(const XmlNode& row) {
    const int index = ParseInt(row.Require("index")).value_or(-1);
    if (index < 0 || index >= Layers::kCount) row.Fail("a layer's index is 0 to 31");
    Layers::SetName(index, row.Require("name"));
}

void SetCollisions(int layer, LayerMask others, bool collide) {
    for (int other = 0; other < Layers::kCount; ++other) {
        if (others.Contains(other)) Physics::SetLayersCollide(layer, other, collide);
    }
}

void ReadCollisions(const std::vector<const XmlNode*>& rows) {
    // Clears what an earlier read of the table left, since the rows below only switch pairs on.
    for (int layer = 0; layer < Layers::kCount; ++layer)
        SetCollisions(layer, LayerMask::All(), false);
    for (const XmlNode* row : rows) {
        const std::optional<int> layer = Layers::Find(row->Require("layer"));
        const std::optional<LayerMask> others = LayerMask::Parse(row->Require("with"));
        if (!layer || !others) row->Fail("there is no such layer");
        SetCollisions(*layer, *others, true);
    }
}

void ReadLayerTable() {
    const std::optional<AssetFile> file = Assets::Locate("layers.xml");
    if (!file) return;

    // Held in a local, because the collected pointers refer to its children.
    const XmlNode table = file->ReadXml();
    std::vector<const XmlNode*> collisions;
    // Collide rows wait until this loop is over: they refer to layers by name and may stand above
    // the Layer rows that give those names.
    for (const XmlNode& row : table.children) {
        if (row.tag == "Layer") NameLayer(row);
        if (row.tag == "Collide") collisions.push_back(&row);
    }
    // With no such row the collision settings stay as they are.
    if (!collisions.empty()) ReadCollisions(collisions);
}

const bool kFollowsMounts = (Assets::OnMountsChanged().Add(ReadLayerTable), true);

}  // namespace
}  // namespace Engine
