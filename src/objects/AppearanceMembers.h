#pragma once
// The members that change how objects look: BACK COLOR, TEXT COLOR, BORDER,
// IMAGE0, IMAGE1, TEXT, TRANSPARENT, FONT, TIP and VISIBLE.
void registerAppearanceMembers();
