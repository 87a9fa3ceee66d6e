/*
 * Gives the peer_ours types their operations in one unit, with a PB_DEFINE_ line for each
 * PB_EXTERN_ line at the end of the header.
 */
#include "foundation/testing/peer_schema.h"

#include "foundation/protobuf/family_operations.h"

PB_DEFINE_MESSAGE(peer_ours::Inner);
PB_DEFINE_MESSAGE(peer_ours::Template);
PB_DEFINE_FAMILY(peer_ours::Effect);
PB_DEFINE_POLY(peer_ours::EffectDamage);
PB_DEFINE_POLY(peer_ours::EffectHeal);
PB_DEFINE_MESSAGE(peer_ours::Config);

PB_DEFINE_MAP(std::string, ::protobuf::Poly<peer_ours::Effect>);
PB_DEFINE_MAP(std::string, peer_ours::Template);
PB_DEFINE_OWNED(peer_ours::Inner);
PB_DEFINE_OWNED(peer_ours::Template);
PB_DEFINE_VECTOR(peer_ours::Inner);
