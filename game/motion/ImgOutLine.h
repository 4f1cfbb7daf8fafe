// Drives the outline of the image on its object through the image's material: "_Outline" says
// whether this component is active, "_OutlineEnable" whether the outline is switched on,
// "_OutlineColor" and "_OutlineSize" how it looks. The renderers draw the outline from these four
// properties. Field changes reach the material on the next frame. The properties are set on the
// material the image uses, so images sharing it share the outline.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Math.h"

class ImgOutLine : public eng::ComponentOf<ImgOutLine> {
  public:
    struct cCtrData {
        eng::Color clr{};
        int nSize = 0;
        bool bEable = false;
    };

    eng::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    int outlineSize = 1;
    bool bOutLineRender = false;
    eng::Ref<eng::Image> ImgTarget;
    cCtrData tBefore;

    void onEnable() override;
    void onDisable() override;
    void update() override;

    void UpdateOutline(bool outline);
    bool CheckChangeData() const;

  private:
    void Snapshot();
};
