/*
 * Writes each customer's heart points over the maximum into the labels on every enable.
 */
#include "game/presentation/BookHeartNumbers.h"

#include "game/core/G_CommonData.h"
#include "game/core/G_Defines.h"

std::string BookHeartNumbers::HeartText(int32_t _nHartPoint) {
    return std::to_string(_nHartPoint) + "/" + std::to_string(G_Defines::MAX::HART_POINT);
}

void BookHeartNumbers::onEnable() {
    const G_CommonData& cd = *G_CommonData::Instance();
    // Stops at the shorter of the two lists, so neither is read past its end.
    for (size_t i = 0; i < txHeart.size() && i < cd.nHartPoint.size(); ++i)
        if (eng::TextLabel* label = txHeart[i].get()) label->setText(HeartText(cd.nHartPoint[i]));
}
