/*
 * Instantiates the protobuf operations of the in-app purchase messages, the string-keyed maps of
 * bundles and products, and the owned form of InAppPurchaseConfig.
 */
#include "gameconfig/meta_templates.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(trelk::gameconfig::InAppPurchaseConfig);
PB_DEFINE_MESSAGE(trelk::gameconfig::iap::IAPProduct);
PB_DEFINE_MESSAGE(trelk::gameconfig::iap::BundleProduct);
PB_DEFINE_MESSAGE(trelk::gameconfig::iap::IAPReceipt);

PB_DEFINE_MAP(std::string, trelk::gameconfig::iap::BundleProduct);
PB_DEFINE_MAP(std::string, trelk::gameconfig::iap::IAPProduct);
PB_DEFINE_OWNED(trelk::gameconfig::InAppPurchaseConfig);
