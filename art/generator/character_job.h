#pragma once

#include "art/generator/item_look.h"
#include "art/generator/painter.h"
#include "art/generator/rig.h"

namespace art {

/// The rig a character job names in its "rig" parameter.
inline const Rig& job_rig(const PaintJob& job) {
    return find_rig(job.param("rig"));
}

/// The look of the item a character job paints.
inline ItemLook job_look(const PaintJob& job) {
    return item_look(job.number);
}

}  // namespace art
