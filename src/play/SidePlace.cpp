// SPDX-License-Identifier: MIT
#include "play/SidePlace.h"

#include <algorithm>

namespace tessaron {

PlaceRect sidePlace(const PlaceRect& main, const PlaceRect& area, int wantWidth, int wantHeight,
                    int leastWidth, int leastHeight) {
    const int areaWidth = std::max(0, area.width), areaHeight = std::max(0, area.height);
    const int least = std::clamp(leastWidth, 0, areaWidth);
    int width = std::clamp(wantWidth, least, areaWidth);
    const int height = std::clamp(wantHeight, std::clamp(leastHeight, 0, areaHeight), areaHeight);
    const int roomLeft = std::max(0, main.x - area.x);
    const int roomRight = std::max(0, area.right() - main.right());
    bool right = true;
    if (roomRight >= width) {
        right = true;
    } else if (roomLeft >= width) {
        right = false;
    } else {
        right = roomRight >= roomLeft;
        width = std::max(least, right ? roomRight : roomLeft);
    }
    int x = right ? main.right() : main.x - width;
    x = std::clamp(x, area.x, area.right() - width);
    const int y = std::clamp(main.y, area.y, area.bottom() - height);
    return {x, y, width, height};
}

}  // namespace tessaron
