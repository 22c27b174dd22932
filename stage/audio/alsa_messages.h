#pragma once

namespace stage {

/// While one lives, ALSA's library keeps its own error lines to itself: with no sound card it
/// prints several while SDL looks for a device, and the game already says in one log line that
/// it plays silently. Where ALSA is not installed it does nothing.
class QuietAlsaMessages {
  public:
    QuietAlsaMessages();
    ~QuietAlsaMessages();
    QuietAlsaMessages(const QuietAlsaMessages&) = delete;
    QuietAlsaMessages& operator=(const QuietAlsaMessages&) = delete;

  private:
    void* library_ = nullptr;
};

}  // namespace stage
