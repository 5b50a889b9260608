/*
 * Copies the positions of the thread's points into the line renderer late in each frame, using a
 * point count taken once in Start.
 */
#include "characters/ThreadRenderer.h"

#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(ThreadRenderer);

void ThreadRenderer::Fields(FieldList<ThreadRenderer>& f) {
  f.Add("arrayOfThreadPoints", &ThreadRenderer::arrayOfThreadPoints);
}

void ThreadRenderer::Start() {
  myThreadRenderer = GetComponent<LineRenderer>();
  // Points added to the array after this are not drawn.
  length = static_cast<int>(arrayOfThreadPoints.size());
  myThreadRenderer->SetPositionCount(length);
}

void ThreadRenderer::LateUpdate() {
  for (int index = 0; index < length; ++index)
    myThreadRenderer->SetPosition(index, arrayOfThreadPoints[static_cast<size_t>(index)]->transform.position());
}
