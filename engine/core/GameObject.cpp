/*
 * Changes the object first and then reports to its Scene, so the scene finds the new flag or
 * component already in place.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

void GameObject::SetActive(bool active)
{
    if (activeSelf == active)
        return;
    activeSelf = active;
    scene->OnHierarchyChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    component->gameObject = this;
    Component& attached = *component;
    components.push_back(std::move(component));
    scene->OnComponentAdded(attached);
}
