#pragma once

/// The host's report of a rewarded video watched to its end: every category of the unlock
/// table whose pending-reward flag is raised gets its unlock key stored true. May run on any
/// thread.
void on_rewarded_video_completed();
