// The SKU icon table: any text is read or refused with the framework's InvalidDataException; what was read,
// written and read again is the same table, and every entry names a known SKU at most once.

#include "FuzzSupport.h"

#include "ui/items/SkuIconTable.h"

#include "framework/core/Exceptions.h"

#include <set>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<SkuIcon> icons;
    try {
        icons = SkuIconTable::Read(Fuzz::AsText(data, size), nullptr);
    } catch (const InvalidDataException&) {
        return 0;
    }
    std::set<SkuId> skus;
    for (const SkuIcon& icon : icons) {
        Fuzz::Check(icon.sku != SkuId::None && icon.sku < SkuId::Max, "an entry of an unknown SKU was kept");
        Fuzz::Check(skus.insert(icon.sku).second, "a SKU was kept twice");
        Fuzz::Check(icon.label.size() <= SkuIconTable::MaxLabelBytes, "a label longer than the limit was kept");
    }
    const std::string written = SkuIconTable::Write(icons);
    std::vector<SkuIcon> again;
    try {
        again = SkuIconTable::Read(written, nullptr);
    } catch (const InvalidDataException&) {
        Fuzz::Fail("a written table is refused: " + written);
    }
    Fuzz::Check(again.size() == icons.size(), "a written table reads back with another number of entries");
    for (std::size_t i = 0; i < icons.size(); ++i) {
        Fuzz::Check(again[i].sku == icons[i].sku && again[i].label == icons[i].label,
                    "a written entry reads back differently: " + written);
        Fuzz::Check(SkuIconTable::FormatColor(again[i].color) == SkuIconTable::FormatColor(icons[i].color),
                    "a written colour reads back differently: " + written);
    }
    return 0;
}
