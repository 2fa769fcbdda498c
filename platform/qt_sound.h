#pragma once
// The sound player over Qt Multimedia, built into the sound module (see modules.h) and loaded with
// the first sound.

#include "platform/services.h"

#include <memory>

class QSoundEffect;

namespace klunk {

// One player for the whole program; a missing file, one that is no regular file or too large, and no audio
// device all stay silent.
class QtSoundPlayer : public SoundService {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    void play(const QString& file, bool looped) override;

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

}  // namespace klunk
