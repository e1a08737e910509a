#include "engine/render/GlFence.h"

#include "engine/render/Gl.h"

GlFence::~GlFence()
{
    Release();
}

void GlFence::Set()
{
    Release();
    sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlFence::Wait()
{
    if (sync == nullptr)
        return;
    // The flush makes sure the fence itself reaches the GPU, or the wait could never end.
    glClientWaitSync(static_cast<GLsync>(sync), GL_SYNC_FLUSH_COMMANDS_BIT, TimeoutNanoseconds);
    Release();
}

void GlFence::Release()
{
    if (sync == nullptr)
        return;
    glDeleteSync(static_cast<GLsync>(sync));
    sync = nullptr;
}
