/*
 * Draws the 3D picture from a draw list in passes that share one set of uploaded instance buffers:
 * a depth map seen from the sun, the opaque models lit with it, then the translucent models and
 * the ribbons blended on top. Draw sets viewProjection_ and sun_, uploads the instances and sets
 * the GL state; the other passes rely on all of that and are not usable on their own. The shadow
 * pass changes the framebuffer, so Draw remembers the caller's and binds it again.
 */
#include "frontend/gl/scene_renderer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/gl/shaders.h"
#include "frontend/render/draw_list.h"
#include "frontend/render/view_projection.h"
#include "frontend/sdl/letterbox.h"
#include "frontend/sdl/palette.h"

namespace frontend {

namespace {
// Side of the square shadow map in texels; the lit shader gets its inverse as the size of one
// texel.
constexpr int kShadowSize = 2048;
// From high on the left, behind the viewer's shoulder: shadows fall to the right and away.
const glm::vec3 kSunDirection = glm::normalize(glm::vec3(0.45f, -1.0f, 0.35f));
constexpr float kRibbonLift = 0.035f; // above the floor, under the models

// Models that are blended: they are drawn after the opaque ones, write no depth and cast no
// shadow.
bool Translucent(Model model) {
    return model == Model::DropZone || model == Model::Aura;
}
} // namespace

SceneRenderer::SceneRenderer(const std::string& contentDir)
    : meshes_(contentDir), shadow_("shadow", shaders::kShadowVertex, shaders::kShadowFragment),
      lit_("lit", shaders::kLitVertex, shaders::kLitFragment),
      ribbon_("ribbon", shaders::kRibbonVertex, shaders::kRibbonFragment) {
    for (const ShaderProgram* program : {&shadow_, &lit_, &ribbon_})
        if (!program->ok()) error_ += program->error() + "\n";
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns whether the reference depth is at most the stored one,
    // not the depth itself. ES 3.0 needs this mode for linear filtering of a depth texture, which
    // then smooths the shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has depth only, so colour output is turned off; the setting belongs to the
    // framebuffer bound here.
    glDrawBuffers(1, &none);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) error_ += "no shadow map\n";
    // Leaves the default framebuffer bound whatever was bound before, so a caller's own target has
    // to be bound after construction.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    glGenVertexArrays(1, &ribbonArray_);
    glBindVertexArray(ribbonArray_);
    glGenBuffers(1, &ribbonBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, ribbonBuffer_);
    // Eight floats, 32 bytes: position at byte 0, across at 12, colour at 16. Across, -1 or 1 for
    // the two edges, travels in the normal's slot.
    constexpr GLsizei stride = sizeof(float) * 8; // position, across, colour
    glEnableVertexAttribArray(attribute::kPosition);
    glVertexAttribPointer(attribute::kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(attribute::kNormal);
    glVertexAttribPointer(attribute::kNormal, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(sizeof(float) * 3));
    glEnableVertexAttribArray(attribute::kColor);
    glVertexAttribPointer(attribute::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(sizeof(float) * 4));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowMap_);
    glDeleteBuffers(1, &ribbonBuffer_);
    glDeleteVertexArrays(1, &ribbonArray_);
}

// Puts the instances at the start of the model's buffer, with new storage only when they no longer
// fit. The room is doubled to avoid frequent growth: 10 instances reserve 20, 15 then fit, and 21
// reserve 42.
void SceneRenderer::Upload(MeshLibrary::Mesh& mesh, const void* data, std::size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    const auto bytes = static_cast<GLsizeiptr>(count * sizeof(ModelInstance));
    if (count > mesh.instanceCapacity) {
        mesh.instanceCapacity = count * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.instanceCapacity * sizeof(ModelInstance)),
                     nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data);
}

void SceneRenderer::Draw(const DrawList& list, const glm::mat4& viewProjection, const Viewport& viewport,
                         int outputWidth, int outputHeight) {
    viewProjection_ = viewProjection;
    GLint target = 0; // the caller's framebuffer: the window's, or a picture's
    // Read before the shadow pass binds its own framebuffer.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    glm::vec3 lo, hi;
    list.Bounds(lo, hi);
    // The sun's view covers the list's bounds with a margin of 1 sideways and 2.5 above: bounds of
    // (0, 0, 0) to (10, 0, 20) become (-1, 0, -1) to (11, 2.5, 21).
    sun_ =
        SunViewProjection(kSunDirection, lo - glm::vec3(1.0f, 0.0f, 1.0f), hi + glm::vec3(1.0f, 2.5f, 1.0f));

    // Uploaded once ahead of the passes, since the shadow and the lit pass draw the same buffers.
    for (std::size_t i = 0; i < kModelCount; ++i) {
        const auto& instances = list.instances(static_cast<Model>(i));
        MeshLibrary::Mesh& mesh = meshes_.mesh(static_cast<Model>(i));
        if (!instances.empty() && mesh.vao) Upload(mesh, instances.data(), instances.size());
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // glClear obeys the depth mask, so it has to be on before the shadow map and the target are
    // cleared.
    glDepthMask(GL_TRUE);
    if (shadows) {
        DrawShadows(list);
    } else {
        // The cleared map holds the farthest depth, so the comparison passes everywhere and the
        // lit shader needs no variant without shadows.
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        glClear(GL_DEPTH_BUFFER_BIT); // nothing stands in the sun's way
    }

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, outputWidth, outputHeight);
    // A scissor left on would keep this clear from reaching the bars around the viewport.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(palette::kLetterbox.r, palette::kLetterbox.g, palette::kLetterbox.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // GL counts rows from the bottom.
    const GLint y = outputHeight - viewport.y - viewport.height;
    glViewport(viewport.x, y, viewport.width, viewport.height);
    // glClear ignores the viewport; the scissor is what keeps the ground colour out of the
    // letterbox. Depth was already cleared for the whole output.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, y, viewport.width, viewport.height);
    glClearColor(palette::kGround.r, palette::kGround.g, palette::kGround.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    glUseProgram(lit_.id());
    glUniformMatrix4fv(lit_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniformMatrix4fv(lit_.Uniform("uSun"), 1, GL_FALSE, glm::value_ptr(sun_));
    glUniform3fv(lit_.Uniform("uSunDirection"), 1, glm::value_ptr(kSunDirection));
    glUniform2f(lit_.Uniform("uShadowTexel"), 1.0f / kShadowSize, 1.0f / kShadowSize);
    // Takes the flipped y, so the shader gets the same bottom-up pixels that glViewport got.
    glUniform4f(lit_.Uniform("uViewport"), static_cast<float>(viewport.x), static_cast<float>(y),
                static_cast<float>(viewport.width), static_cast<float>(viewport.height));
    // Bound again at each draw, because texture bindings are shared state: GlFrame puts its layer
    // texture on the same unit.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glUniform1i(lit_.Uniform("uShadowMap"), 0);
    DrawModels(list, false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones in front, but write no depth and so cannot
    // cut holes into each other.
    glDepthMask(GL_FALSE);
    DrawModels(list, true);
    DrawRibbons(list);
    // Left off, the mask would make later depth clears do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// Fills the shadow map from sun_ and the uploaded instances. It leaves its own framebuffer and
// viewport set, and Draw resets both afterwards.
void SceneRenderer::DrawShadows(const DrawList& list) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(shadow_.id());
    glUniformMatrix4fv(shadow_.Uniform("uSun"), 1, GL_FALSE, glm::value_ptr(sun_));
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the sun, so a lit surface does not shadow itself through
    // rounding. The first number grows with the surface's slope, the second is a constant step.
    glPolygonOffset(1.5f, 2.0f);
    for (std::size_t i = 0; i < kModelCount; ++i) {
        const Model model = static_cast<Model>(i);
        // The floor only receives shadows; the highlight casts none.
        if (model == Model::Floor || model == Model::FloorMarked || model == Model::Road ||
            model == Model::RoadEdge || Translucent(model))
            continue;
        DrawInstances(list, model);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws one of the two halves of the models; Draw calls it first for the opaque half, then with
// blending on for the other.
void SceneRenderer::DrawModels(const DrawList& list, bool translucent) {
    for (std::size_t i = 0; i < kModelCount; ++i) {
        const Model model = static_cast<Model>(i);
        if (Translucent(model) == translucent) DrawInstances(list, model);
    }
}

// Draws all instances of a model in one call with the program in use. The count comes from the
// list, not from the buffer, so it has to be the list that was uploaded.
void SceneRenderer::DrawInstances(const DrawList& list, Model model) {
    const auto& instances = list.instances(model);
    const MeshLibrary::Mesh& mesh = meshes_.mesh(model);
    if (instances.empty() || !mesh.vao) return;
    glBindVertexArray(mesh.vao);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
}

// Turns each ribbon into a flat triangle strip above the floor, two vertices per point, and draws
// it at once. Blending and the depth mask are as Draw set them for translucent models.
void SceneRenderer::DrawRibbons(const DrawList& list) {
    if (list.ribbonCount() == 0) return;
    glUseProgram(ribbon_.id());
    glUniformMatrix4fv(ribbon_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glBindVertexArray(ribbonArray_);
    glBindBuffer(GL_ARRAY_BUFFER, ribbonBuffer_);
    for (std::size_t r = 0; r < list.ribbonCount(); ++r) {
        const Ribbon& ribbon = list.ribbon(r);
        const std::size_t count = ribbon.points.size();
        // A single point has no direction, and t would divide by count - 1, which is 0.
        if (count < 2) continue;
        ribbonVertices_.clear();
        for (std::size_t i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(count - 1);
            const glm::vec3 p = ribbon.points[i];
            // The direction at a point runs from its neighbour before to the one after, which
            // softens the bends. The ends use themselves for the missing neighbour: of three
            // points, the first uses 0 and 1, the last 1 and 2.
            const glm::vec3 before = ribbon.points[i > 0 ? i - 1 : i];
            const glm::vec3 after = ribbon.points[i + 1 < count ? i + 1 : i];
            glm::vec3 along = after - before;
            // Height is dropped so that the width is spread in the floor's plane.
            along.y = 0.0f;
            const float length = glm::length(along);
            // Neighbours at the same spot on the floor give no direction; a fixed one avoids
            // dividing by zero.
            along = length > 1e-5f ? along / length : glm::vec3(0, 0, 1);
            // Twice as wide as the line's own width: the glow fades out over the outer half.
            const float half = (ribbon.startWidth + (ribbon.endWidth - ribbon.startWidth) * t);
            // A quarter turn in the plane: along (0, 0, 1) gives side (-1, 0, 0), scaled to the
            // distance from the centre line to the edge.
            const glm::vec3 side = glm::vec3(-along.z, 0.0f, along.x) * half;
            const glm::vec4 color = glm::mix(ribbon.startColor, ribbon.endColor, t);
            for (const float across : {-1.0f, 1.0f}) {
                // The point's own height is ignored; the whole ribbon lies at kRibbonLift.
                const glm::vec3 v = glm::vec3(p.x, kRibbonLift, p.z) + side * across;
                ribbonVertices_.insert(ribbonVertices_.end(),
                                       {v.x, v.y, v.z, across, color.r, color.g, color.b, color.a});
            }
        }
        // New storage for each ribbon, so data of the draw before is not overwritten while the GPU
        // may still read it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ribbonVertices_.size() * sizeof(float)),
                     ribbonVertices_.data(), GL_STREAM_DRAW);
        // Eight floats make a vertex: 3 points give 48 floats, 6 vertices and 4 triangles.
        glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(ribbonVertices_.size() / 8));
    }
}

} // namespace frontend
