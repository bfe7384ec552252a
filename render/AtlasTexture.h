#pragma once

#include <epoxy/gl.h>

namespace render {

class FontAtlas;

// Uploads a baked glyph atlas as a one-channel texture, optionally with mipmaps (for text seen at
// changing distances in the world); the caller owns the texture.
GLuint uploadAtlasTexture(const FontAtlas& atlas, bool mipmaps);

}  // namespace render
