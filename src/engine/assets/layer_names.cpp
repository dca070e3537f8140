// Names the layers from the asset "layers.xml": <Layers> <Layer index="10" name="Ground"/> </Layers>.

#include "engine/assets/assets.h"
#include "engine/base/number_text.h"
#include "engine/io/xml.h"
#include "engine/scene/layers.h"

namespace Engine {
namespace {

void NameLayers() {
    const std::optional<AssetFile> file = Assets::Locate("layers.xml");
    if (!file) return;

    for (const XmlNode& element : file->ReadXml().children) {
        if (element.tag != "Layer") continue;

        const int index = ParseInt(element.Require("index")).value_or(-1);
        if (index < 0 || index >= Layers::kCount) element.Fail("a layer's index is 0 to 31");
        Layers::SetName(index, element.Require("name"));
    }
}

const bool kFollowsMounts = (Assets::OnMountsChanged().Add(NameLayers), true);

}  // namespace
}  // namespace Engine
