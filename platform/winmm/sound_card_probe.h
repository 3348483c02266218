#pragma once
// Whether ALSA sees a sound card on this machine. The audio's opening asks it:
// without a card, ALSA's lines about that opening failing tell nobody anything
// and are dropped; with a card, they say why the player's card gave no sound,
// and show as ALSA prints them.
#include <functional>

bool SoundCardPresent();

// Answers SoundCardPresent() in place of the machine; an empty function lets
// the machine answer again. Tests try the opening as on a machine with a card
// and as on one without, whichever machine they run on.
void SetSoundCardProbe(std::function<bool()> probe);
