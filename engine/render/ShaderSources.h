#pragma once
// GLSL bodies of the renderer's programs, without the #version line (see Shader::header): they
// compile as GLSL 3.30 core and GLSL ES 3.00.
#include <string>

namespace engine::shaders {

extern const std::string kMeshVertex;  // built on the shared instance inputs
extern const char* const kMeshFragment;
extern const std::string kVertexLitMeshVertex;
extern const char* const kVertexLitMeshFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace engine::shaders
