// The entries under /dev that tell whether the machine has a GPU: those of /dev itself and of
// /dev/dri, as RendererPick's DeviceNodes names them.
#pragma once
#include "platform/sdl/RendererPick.h"

namespace sdlbackend {

// nullopt where the answer is unknown: /dev (or a /dev/dri that is there) cannot be read, or the
// system keeps no such /dev (not Linux).
DeviceNodes ListDeviceNodes();

}  // namespace sdlbackend
