{*FHEAD}
0{,}清新蓝调首页{,}http://img.kestrune.example/mb/1002/view.jpg{,}</F>
5.3{,}1002{,}20120301{,}1{,}0{,}0{,}0{,}0{,}0{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
950{,}700{,}</F>
1{,}1{,}0{,}0{,}0{,}0{,}0{,}1{,}2{,}0{,}1{,}0{,}0{,}0{,}0{,}2{,}1{,}0{,}1{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}</F>
{/FHEAD}
{*HTML_Code*}
<html>
<head><title>清新蓝调首页</title>
<style type="text/css">
#LayerSign1, #LayerSign2, #LayerSign3, #LayerSign4 { position:absolute; width:950px; height:150px; z-index:1; }
.nav a { color:#FFFFFF; margin:0 12px; font-size:12px; line-height:30px; }
</style></head>
<body style="margin:0;<!--BackgroundColor_Star-->background-color: #FFFFFF;<!--BackgroundColor_End--><!--BackgroundPic_Star--><!--BackgroundPic_End-->">
<!--Bgsound_Star--><!--Bgsound_End-->
<div class="sign" style="width:950px;height:150px;overflow:hidden"><!--Sign_Code_Star--><div>清新小店</div><!--Sign_Code_End--></div>
<!--Custom_WP_Code0_Star--><div class="wp" style="width:950px">
<div class="nav" style="height:30px;background:#3A6EA5"><a href="<!--ShopHomeURL_Code-->" target="_blank">首页</a><a href="<!--CreditURL_Code-->" target="_blank">信用评价</a><a href="<!--FavoritesURL_Code-->" target="_blank">收藏本店</a></div>
<!--LBT_Code0_Star--><div>轮播图</div><!--LBT_Code0_End-->
</div><!--Custom_WP_Code0_End-->
<!--Custom_WP_Code1_Star--><div class="wp" style="width:950px"><table width="950" border="0" cellpadding="10" cellspacing="0"><tr>
<td width="200" valign="top"><!--IM_Code0_Star-->客服<!--IM_Code0_End--></td>
<td width="370" valign="top"><!--Goods_Code0_Star-->商品 0<!--Goods_Code0_End--></td>
<td width="370" valign="top"><!--Goods_Code1_Star-->商品 1<!--Goods_Code1_End--></td>
</tr></table></div><!--Custom_WP_Code1_End-->
<!--Bottom-Star--><div class="bottom" style="width:950px;text-align:center;font-size:12px">清新蓝调 版权所有</div><!--Bottom-End-->
</body>
</html>
{/HTML_Code/}
{*HTML_Background}
#F4F8FC{,}{,}</F>
{,}</F>
{/HTML_Background}
{*HTML_Bgsound}
0{,}{,}3{,}</F>
{/HTML_Bgsound}
{*HTML_Sign_Set}
0{,}10{,}10{,}1{,}{,}0{,}{,}</F>
950{,}150{,}http://img.kestrune.example/mb/1002/sign.jpg{,}http://img.kestrune.example/mb/1002/sign.jpg{,}{,}{,}0{,}</F>
<table width="950" height="150" border="0" cellpadding="0" cellspacing="0" background="http://img.kestrune.example/mb/1002/sign.jpg"><tr><td valign="top"><div style="position:absolute;margin-top:40px;margin-left:60px;font-size:36px;color:#FFFFFF"><!--*Shop*Name*--></div></td></tr></table></F>
{,}</F>
清新小店{,}</F>
{,}40{,}60{,}36{,}黑体{,}#FFFFFF{,}{,}2{,}0{,}0{,}0{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
{,}</F>
欢迎光临本店{,}</F>
{,}95{,}62{,}16{,}宋体{,}#FFFFFF{,}{,}0{,}0{,}0{,}0{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
{,}</F>
{,}1{,}官网：{,}1{,}</F>
{,}5{,}10{,}12{,}宋体{,}#333333{,}{,}0{,}0{,}0{,}0{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
0[,][,][,][,][,][,][,][,]150[,]68[,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}</F>
0{,}12{,}600{,}2{,}60{,}10{,}800{,}{,}{,}{,}</F>
0{,}{,}5{,}#FF0000{,}</F>
<table width="950" height="150" border="0" cellpadding="0" cellspacing="0" background="{*TABLE_GIF*}"><tr><td valign="top"><!--{*GIF_0*}--></td></tr></table></F>
{/HTML_Sign_Set}
{*HTML_ShopHomeURL_Set}
0{,}10{,}155{,}</F>
http://shop0.marketplace.example/{,}</F>
{/HTML_ShopHomeURL_Set}
{*HTML_CreditURL_Set}
0{,}80{,}155{,}</F>
http://rate.marketplace.example/0.htm{,}</F>
{/HTML_CreditURL_Set}
{*HTML_Favorites_Set}
0{,}170{,}155{,}</F>
http://favorite.marketplace.example/0{,}</F>
{/HTML_Favorites_Set}
{*HTML_IntroduceURL_Set}
0{,}0{,}0{,}</F>
http://shop0.marketplace.example/intro.htm{,}</F>
{/HTML_IntroduceURL_Set}
{*Custom_WP_Area_Set}
{**Custom_WP_0}0{,}920{,}20{,}</F>{//Custom_WP_0}
{**Custom_WP_1}0{,}920{,}450{,}</F>{//Custom_WP_1}
{/Custom_WP_Area_Set}
{*HTML_LB_Pic}
{**LB_Pic_0}
750{,}250{,}190{,}</F>
750{,}250{,}</F>
{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
{//LB_Pic_0}
{/HTML_LB_Pic}
{*HTML_IM_Set}
{**IM_0}
0{,}20{,}440{,}</F>
0{,}ww{,}客服{,}</F>
</F>
联系客服{,}12px{,}宋体{,}#000000{,}{,}</F>
{,}</F>
{//IM_0}
{/HTML_IM_Set}
{*HTML_Goods_Set}
{**Goods_0}
0{,}220{,}440{,}160{,}160{,}</F>
默认商品 0{,}99.00{,}</F>
{,}</F>
{,}</F>
{,}</F>
<div class="goods" style="width:160px"><a href="<!--Sell_URL-->" target="_blank"><img src="<!--Picture-->" width="160" height="160" border="0"></a><p><!--Name--></p><b>￥<!--Price--></b></div>{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
{//Goods_0}
{**Goods_1}
0{,}590{,}440{,}160{,}160{,}</F>
默认商品 1{,}99.00{,}</F>
{,}</F>
{,}</F>
{,}</F>
<div class="goods" style="width:160px"><a href="<!--Sell_URL-->" target="_blank"><img src="<!--Picture-->" width="160" height="160" border="0"></a><p><!--Name--></p><b>￥<!--Price--></b></div>{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
{//Goods_1}
{/HTML_Goods_Set}
