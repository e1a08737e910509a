#pragma once

// One reel of a saved layout.
struct DataInputReel
{
    // The reel's rope level.
    int ReelLevel = 0;
    // The reel's turn about the vertical axis relative to its parent, degrees in [0, 360).
    // Written for the record; the reader does not use it (the ring seats its reels itself).
    float RotY = 0.0f;
};
