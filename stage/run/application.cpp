/*
 * Keeps a plain pointer to the latest constructed application, without owning it, and one
 * process-wide set of context attributes, while frame timing is passed on to the stage.
 */
#include "stage/run/application.h"

#include "stage/run/stage.h"

namespace stage {
namespace {

Application* g_application = nullptr;
ContextAttributes g_context_attributes;

}  // namespace

Application::Application() {
    g_application = this;
}

Application::~Application() {
    // An older object destroyed after a newer one was constructed leaves the newer one's pointer
    // in place.
    if (g_application == this)
        g_application = nullptr;
}

Application* Application::instance() {
    return g_application;
}

void Application::set_animation_interval(double interval) {
    Stage::instance().set_animation_interval(interval);
}

void Application::set_context_attributes(const ContextAttributes& attributes) {
    g_context_attributes = attributes;
}

ContextAttributes Application::context_attributes() {
    return g_context_attributes;
}

}  // namespace stage
