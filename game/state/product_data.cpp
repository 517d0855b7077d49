/*
 * Reads and writes stored product references and holds the process-wide pointer to the installed
 * catalog, which level payloads fetch through Current.
 */
#include "game/state/product_data.h"

#include "engine/core/static_resets.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "game/state/product_catalog.h"

namespace json = engine::json;

void ProductData::ToJson(json::Json& out) const {
    json::Write(out, "id", id);
    json::Write(out, "name", name);
}

void ProductData::FromJson(const json::Json& in, const std::string& where) {
    json::Read(in, "id", id, where);
    json::Read(in, "name", name, where);
}

namespace {
IProductCatalog* installedCatalog = nullptr;
// The comma expression registers the reset during static initialisation and then yields true for
// the constant.
const bool catalogResetRegistered = (engine::RegisterStaticReset([] { installedCatalog = nullptr; }), true);
} // namespace

void ProductCatalog::Install(IProductCatalog* catalog) {
    (void)catalogResetRegistered;
    // The pointer is not owned, and a later call replaces the earlier catalog.
    installedCatalog = catalog;
}

IProductCatalog* ProductCatalog::Current() {
    return installedCatalog;
}
