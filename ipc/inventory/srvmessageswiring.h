#pragma once

class CxIPCLink;
class SrvMessagesModel;
class SubscribeManager;

// The server-messages model and the keeper of its subscription on the
// central-protection agent's link: the model's requests to the link, the
// link's answers and notices to the model, the subscription's confirmation
// and alarm to the keeper, and the keeper's request to the link. All direct:
// the link hands its repeated fields by reference into the received frame.
// The link's comings and goings reach the keeper and the model's reset
// through the connection manager, which the inventory wires.
void wireSrvMessages(CxIPCLink* cx, SrvMessagesModel* model, SubscribeManager* subscription);
