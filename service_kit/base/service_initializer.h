#pragma once

#include <memory>

#include "engine/routine.h"

namespace kit {

// Builds a service over a routine that start-up waits for.
template <class T>
class IServiceInitializer {
  public:
    virtual ~IServiceInitializer() = default;
    virtual engine::Routine Initialize(std::shared_ptr<T>& service) = 0;
};

template <class TContext, class T>
class IServiceInitializerFactory {
  public:
    virtual ~IServiceInitializerFactory() = default;
    virtual std::unique_ptr<IServiceInitializer<T>> Create(TContext context) = 0;
};

}  // namespace kit
