/*
 * Places regions row by row from the top-left, then draws them on a canvas of the resulting size;
 * packRegions must run first, since drawPage relies on the positions it stores.
 */
#include "assets/generator/PagePacker.h"

#include <algorithm>

namespace assetgen {

PageSize packRegions(std::vector<PageRegion>& regions, int maxWidth, int padding) {
    // Tallest first: rows of like heights waste the least room.
    std::stable_sort(regions.begin(), regions.end(),
                     [](const PageRegion& a, const PageRegion& b) { return a.height > b.height; });
    PageSize page;
    int x = padding, y = padding, rowHeight = 0;
    for (PageRegion& region : regions) {
        // The first region of a row never wraps, however wide. With maxWidth 100 and padding 2, a
        // 60-wide region moves x to 64; a 50-wide one would then need 116, so it starts a new row.
        if (x > padding && x + region.width + padding > maxWidth) {
            x = padding;
            y += rowHeight + padding;
            rowHeight = 0;
        }
        region.x = x;
        region.y = y;
        x += region.width + padding;
        rowHeight = std::max(rowHeight, region.height);
        page.width = std::max(page.width, x);
    }
    page.height = y + rowHeight + padding;
    return page;
}

std::string drawPage(const std::vector<PageRegion>& regions, const PageSize& size) {
    Canvas canvas(size.width, size.height);
    for (const PageRegion& region : regions) {
        canvas.labelledShape(region.shape, {region.x, region.y, region.width, region.height}, region.color, region.label);
    }
    return canvas.png();
}

}  // namespace assetgen
