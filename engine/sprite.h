// A node that draws one image. Its content size is the image's size; swapping the texture
// keeps position and scale and takes the new image's size.
#pragma once

#include "node.h"
#include <memory>
#include <string_view>

namespace engine {

struct Texture;

class Sprite : public Node {
public:
    Sprite(Engine& engine, std::string_view image);
    static std::unique_ptr<Sprite> create(Engine& engine, std::string_view image)
    {
        return std::make_unique<Sprite>(engine, image);
    }

    [[nodiscard]] NodeKind kind() const override { return NodeKind::Sprite; }
    [[nodiscard]] std::string describe() const override;

    void setTexture(std::string_view image);
    [[nodiscard]] const Texture& texture() const { return *m_texture; }

private:
    std::shared_ptr<const Texture> m_texture;
};

}
