#pragma once

#include "ui/session.h"

namespace ui {

// Each group of commands adds its handlers to the window's table.
void AddWindowCommands(CommandTable& table);       // New, About, 404, Exit
void AddSequenceCommands(CommandTable& table);     // open and append sequences
void AddMapCommands(CommandTable& table);          // save and open a contour map
void AddCompositionCommands(CommandTable& table);  // open a composition file
void AddMappingCommands(CommandTable& table);      // Continue and Restart
void AddPlacingCommands(CommandTable& table);      // place new sequences, show their results

void AddViewCommands(CommandTable& table);          // Zoom In/Out, Annotation On/Off
void AddClusterCommands(CommandTable& table);       // Paint Cluster
void AddClipboardCommands(CommandTable& table);     // Copy to Clipboard
void AddSettingsCommands(CommandTable& table);      // Settings
void AddProteinNamesCommands(CommandTable& table);  // Protein Names
void AddCentreCommands(CommandTable& table);        // Center Projection

}  // namespace ui
