// The city map and a product definition from one text (the first byte picks which): reading never
// crashes, and what reads writes back to a text that reads to the same text.
#include <exception>

#include "engine/json/json_write.h"
#include "fuzz/fuzz_support.h"
#include "game/state/map_data.h"
#include "game/state/product_definition_file.h"

namespace fuzz {

namespace {
template <class Record>
void RoundTrip(const Record& first, std::string_view input) {
    const std::string text = engine::json::ToJsonValue(first).dump();
    Record second;
    try {
        second.FromJson(engine::json::ParseFile(text, "fuzz"), "fuzz");
    } catch (const std::exception& error) {
        Require(false, std::string("what read writes back readably: ") + error.what(), input);
    }
    Require(engine::json::ToJsonValue(second).dump() == text, "what read writes back to the same text",
            input);
}
} // namespace

int CheckMapAndProducts(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view input = Text(data + 1, size - 1);
    engine::json::Json parsed;
    try {
        parsed = engine::json::ParseFile(input, "fuzz");
    } catch (const std::exception&) {
        return 0;
    }
    if (data[0] % 2 == 0) {
        MapData map;
        try {
            map = MapData::FromMapJson(parsed, "MapData");
        } catch (const std::exception&) {
            return 0;
        }
        Require(map.mapItemDataList.empty() || map.mapItemDataList[0]->state == MapItemState::Current,
                "the first city of a fresh map is the current one", input);
        RoundTrip(map, input);
    } else {
        ProductDefinitionFile product;
        try {
            product.FromJson(parsed, "ProductDefinitions/fuzz");
        } catch (const std::exception&) {
            return 0;
        }
        RoundTrip(product, input);
    }
    return 0;
}

} // namespace fuzz
