#pragma once

#include "helix/helix_model.h"
#include "resources/coilview/coilview_resources.h"

namespace helix {

// What the Settings dialog opens with: the iterations and the missing point
// as plain integers, the factor with 2 decimals (1.0 gives "1.00"), the box
// checked when a point is left out; each text cut to the 5 characters its
// edit holds, so -31073 shows as "-3107".
resources::coilview::SettingsTransfer SettingsProposal(const MappingSettings& settings);

// The record read back after OK. An iterations or factor text left as the
// proposal showed it keeps the stored value, which the 5 characters may not
// show whole; a changed one is read: the iterations as the low 16 bits,
// signed, of the integer text, 0 when it is none ("99999" gives -31073, "$1F"
// 31); a factor that is not a number, or beyond what a Real6 holds, keeps the
// old one. The missing point is what the dialog's check read, always 0..50.
void TakeSettings(MappingSettings& settings, const resources::coilview::SettingsTransfer& record);

}  // namespace helix
