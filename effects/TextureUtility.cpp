/*
 * Builds a two-colour texture in memory, one colour to a row.
 */
#include "effects/TextureUtility.h"

std::shared_ptr<Texture> TextureUtility::GenarateTexture(Color color1, Color color2)
{
    auto texture = std::make_shared<Texture>(2, 2);
    // Point filtering keeps a hard edge between the rows; linear filtering would blend them.
    texture->Filter = Texture::eFilter::POINT;
    texture->SetPixel(0, 0, color1);
    texture->SetPixel(1, 0, color1);
    texture->SetPixel(0, 1, color2);
    texture->SetPixel(1, 1, color2);
    return texture;
}
