#pragma once

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack, InOutBack, InSine, OutSine, InOutSine };

// The eased progress for linear progress t in [0, 1]; 0 and 1 map to 0 and 1.
float Evaluate(Ease ease, float t);
