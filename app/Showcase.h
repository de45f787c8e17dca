#pragma once
// A small engine showcase scene ("Showcase"): a toy city block with a steerable monster, crowds and
// dust. The executable shows it until the game's own boot scene is wired in; it exercises the
// window, renderer, animation, particles and input end to end.
namespace engine {
class Engine;
}

void registerShowcase(engine::Engine& engine);
